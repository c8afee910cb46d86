--| Enqueue (lock) types and request reasons that made sessions wait during the interval: requests, successful
--| and failed gets, waits, the total time waited (seconds) and the average wait (milliseconds). TX waits are row
--| lock or ITL contention between transactions, TM waits often unindexed foreign keys, HW space management.
select enqueue,
       requests "Requests",
       succ "Successful Gets",
       failed "Failed Gets",
       waits "Waits",
       time / 1000 "Wait Time (s)",
       decode(waits, 0, 0, time / waits) "Avg Wait (ms)"
  from (select e.eq_type || '-' || e.req_reason enqueue,
               e.total_req# - nvl(b.total_req#, 0) requests,
               e.succ_req# - nvl(b.succ_req#, 0) succ,
               e.failed_req# - nvl(b.failed_req#, 0) failed,
               e.total_wait# - nvl(b.total_wait#, 0) waits,
               e.cum_wait_time - nvl(b.cum_wait_time, 0) time
          from stats$enqueue_statistics b, stats$enqueue_statistics e
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.eq_type(+) = e.eq_type
           and b.req_reason(+) = e.req_reason
           and e.total_wait# > nvl(b.total_wait#, 0))
 order by time desc, waits desc
