--| The enqueue (lock) types whose requests waited during the interval, most wait time first, with
--| the requests, successful and failed gets, waits and wait time. TX row lock waits come from
--| sessions updating the same rows; TM waits often from unindexed foreign keys.
select e.eq_type || '-' || e.req_reason enqueue,
       e.total_req# - nvl(b.total_req#, 0) "Requests",
       e.succ_req# - nvl(b.succ_req#, 0) "Successful Gets",
       e.failed_req# - nvl(b.failed_req#, 0) "Failed Gets",
       e.total_wait# - nvl(b.total_wait#, 0) "Waits",
       (e.cum_wait_time - nvl(b.cum_wait_time, 0)) / 1000 "Wait Time (s)",
       (e.cum_wait_time - nvl(b.cum_wait_time, 0)) / (e.total_wait# - nvl(b.total_wait#, 0)) "Avg Wait (ms)"
  from dba_hist_enqueue_stat e, dba_hist_enqueue_stat b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.eq_type(+) = e.eq_type
   and b.req_reason(+) = e.req_reason
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.total_wait# > nvl(b.total_wait#, 0)
 order by 6 desc, 5 desc
