--| Enqueue (lock) types that made sessions wait during the interval: requests, successful and failed gets,
--| waits, the total time waited (seconds) and the average wait (milliseconds). TX waits are row lock or ITL
--| contention between transactions, TM waits often unindexed foreign keys, HW and ST space management.
select eq_type,
       requests "Requests",
       succ "Successful Gets",
       failed "Failed Gets",
       waits "Waits",
       time / 1000 "Wait Time (s)",
       decode(waits, 0, 0, time / waits) "Avg Wait (ms)"
  from (select e.eq_type eq_type,
               e.total_req# - nvl(b.total_req#, 0) requests,
               e.succ_req# - nvl(b.succ_req#, 0) succ,
               e.failed_req# - nvl(b.failed_req#, 0) failed,
               e.total_wait# - nvl(b.total_wait#, 0) waits,
               e.cum_wait_time - nvl(b.cum_wait_time, 0) time
          from stats$enqueue_stat b, stats$enqueue_stat e
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.eq_type(+) = e.eq_type
           and e.total_wait# > nvl(b.total_wait#, 0))
 order by time desc, waits desc
