--| Messages enqueued into each buffered (in-memory) queue between the two snapshots, how many of them
--| spilled to disk, and the messages held at the end snapshot. Spilling means the messages stay in
--| memory too long (a slow subscriber) or the Streams pool is too small; a queue restarted in the
--| interval counts from its restart.
select s.queue,
       s.enqueued "Messages Enqueued",
       decode(t.secs, 0, 0, round(s.enqueued / t.secs, 2)) "Enqueued per Second",
       s.spilled "Messages Spilled",
       decode(s.enqueued, 0, 0, round(least(100, 100 * s.spilled / s.enqueued), 2)) "Percent Spilled",
       s.held "Messages in Queue"
  from (select e.queue_schema || '.' || e.queue_name queue,
               decode(sign(e.cnum_msgs - nvl(b.cnum_msgs, 0)), -1,
                      e.cnum_msgs, e.cnum_msgs - nvl(b.cnum_msgs, 0)) enqueued,
               decode(sign(e.cspill_msgs - nvl(b.cspill_msgs, 0)), -1,
                      e.cspill_msgs, e.cspill_msgs - nvl(b.cspill_msgs, 0)) spilled,
               e.num_msgs held
          from stats$buffered_queues e, stats$buffered_queues b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.queue_schema(+) = e.queue_schema
           and b.queue_name(+) = e.queue_name
           and b.startup_time(+) = e.startup_time) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual) t
 order by s.enqueued desc, s.queue
